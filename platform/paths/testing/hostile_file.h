#pragma once
// What a folder can hold where the app expects one of its files: a FIFO, a
// link to one, a link to a file elsewhere, or a file past the size limit.
// Each would give `json` to a reader that opened it, so a test sees at once
// whether the code under test read it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

#include "platform/paths/files.h"
#include "platform/paths/testing/fifo_feeder.h"

enum class HostileFile { fifo, linkToFifo, linkOutside, oversized };

inline constexpr HostileFile kHostileFiles[] = {HostileFile::fifo, HostileFile::linkToFifo,
                                                HostileFile::linkOutside, HostileFile::oversized};

inline const char* describe(HostileFile kind) {
  switch (kind) {
    case HostileFile::fifo:
      return "a FIFO";
    case HostileFile::linkToFifo:
      return "a link to a FIFO";
    case HostileFile::linkOutside:
      return "a link to a file outside the folder";
    case HostileFile::oversized:
      return "a file over the size limit";
  }
  return "?";
}

class PlantedFile {
 public:
  // Puts `kind` at `path`; a linked file goes to `outsideDir`, a linked FIFO
  // beside `path`. Keep the PlantedFile alive while the code under test runs.
  PlantedFile(HostileFile kind, const QString& path, const QByteArray& json, const QString& outsideDir) {
    switch (kind) {
      case HostileFile::fifo:
        feeder_ = std::make_unique<FifoFeeder>(path, json);
        made_ = feeder_->made();
        break;
      case HostileFile::linkToFifo:
        feeder_ = std::make_unique<FifoFeeder>(path + QStringLiteral(".feed"), json);
        made_ = feeder_->made() && QFile::link(path + QStringLiteral(".feed"), path);
        break;
      case HostileFile::linkOutside:
        made_ = Files::writeAtomically(outsideDir + QStringLiteral("/elsewhere.json"), json).ok() &&
                QFile::link(outsideDir + QStringLiteral("/elsewhere.json"), path);
        break;
      case HostileFile::oversized:
        made_ = Files::writeAtomically(path, json + QByteArray(Files::kLargestStoreFile, ' ')).ok();
        break;
    }
  }

  bool made() const { return made_; }
  // Whether the code under test opened a planted FIFO.
  bool fifoOpened() const { return feeder_ && feeder_->wasOpened(); }

 private:
  std::unique_ptr<FifoFeeder> feeder_;
  bool made_ = false;
};
