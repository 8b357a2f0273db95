// Prints the built-in advance widths so that an outside font reader can
// judge them (see text_metrics_peer_test.py): one line "unit regular bold"
// per UTF-16 unit from FIRST to LAST (decimal), measured at size 2048 so the
// widths are the table's advances themselves. Exit status 0 on success.
#include <cstdio>
#include <cstdlib>

#include "core/text_font.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: text_metrics_tool FIRST LAST\n");
    return 1;
  }
  long first = std::strtol(argv[1], nullptr, 10);
  long last = std::strtol(argv[2], nullptr, 10);
  if (first < 0 || last > 0xFFFF || first > last) {
    std::fprintf(stderr, "the range must lie within 0..65535\n");
    return 1;
  }
  const CTextFont regular(2048, false);
  const CTextFont bold(2048, true);
  for (long unit = first; unit <= last; unit++) {
    uint16_t c = static_cast<uint16_t>(unit);
    std::printf("%ld %d %d\n", unit, static_cast<int>(regular.GetCharWidth(c)),
                static_cast<int>(bold.GetCharWidth(c)));
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
