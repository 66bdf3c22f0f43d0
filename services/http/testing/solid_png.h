#pragma once
// PNG pictures of one colour and any size for tests and benchmarks: the
// rows go through zlib one at a time, so a picture that decodes to hundreds
// of megabytes is made in a few kilobytes of memory and weighs little more
// once compressed.

#include <zlib.h>

#include <QByteArray>
#include <QtEndian>

struct SolidPng {
  int width = 1;
  int height = 1;
  int colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  int bitDepth = 8;
  bool interlaced = false;  // announced only: the rows are written as if not
  quint8 shade = 0x5a;      // every sample's value

  QByteArray bytes() const {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = char(bitDepth);
    header[9] = char(colourType);
    header[12] = char(interlaced ? 1 : 0);
    chunk(png, "IHDR", header);
    if (colourType == 3) chunk(png, "PLTE", QByteArray(3, char(shade)));
    chunk(png, "IDAT", pixels());
    chunk(png, "IEND", {});
    return png;
  }

 private:
  int samplesAPixel() const {
    switch (colourType) {
      case 2:
        return 3;
      case 4:
        return 2;
      case 6:
        return 4;
      default:
        return 1;
    }
  }

  QByteArray pixels() const {
    // Each row: filter type 0, then its samples (a palette's index 0).
    QByteArray row(1 + (qsizetype(width) * samplesAPixel() * bitDepth + 7) / 8,
                   colourType == 3 ? '\0' : char(shade));
    row[0] = '\0';
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray out;
    char buffer[65536];
    for (int y = 0; y < height; ++y) {
      stream.next_in = reinterpret_cast<Bytef*>(row.data());
      stream.avail_in = uInt(row.size());
      const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
      do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, flush);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
      } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
  }

  static void chunk(QByteArray& png, const char* type, const QByteArray& data) {
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(length, 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    char crc[4];
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))),
                 crc);
    png.append(crc, 4);
  }
};
