#include "platform/build/build_identity.h"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace {

// The GNU build-id note among the notes of one loaded object.
int findBuildId(dl_phdr_info* info, size_t, void* out) {
  auto* found = static_cast<QByteArray*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_NOTE) continue;
    const char* at = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
    const char* end = at + header.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const char* name = at + sizeof note;
      const char* desc = name + ((note.n_namesz + 3) & ~3u);
      const char* next = desc + ((note.n_descsz + 3) & ~3u);
      if (next > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        *found = QByteArray(desc, qsizetype(note.n_descsz));
        return 1;
      }
      at = next;
    }
  }
  // The first object listed is the executable: the others are its libraries.
  return 1;
}

}  // namespace

QByteArray BuildIdentity::ofThisProgram() {
  static const QByteArray identity = [] {
    QByteArray found;
    dl_iterate_phdr(findBuildId, &found);
    return found;
  }();
  return identity;
}
