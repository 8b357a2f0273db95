// Runs our codecs on files so that an outside implementation can judge the
// results (see codec_peer_test.py). Exit status 0 on success, 1 on failure.
//   compress IN OUT [--best] [--dict FILE]
//   uncompress IN OUT [--dict FILE]
//   b64encode IN OUT WIDTH
//   b64decode IN OUT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base64.h"
#include "core/compression.h"

namespace {

bool ReadFile(const char* path, std::string& data) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  data.clear();
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.append(chunk, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteFile(const char* path, const std::string& data) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

// The options of compress and uncompress, from argv[4] on.
bool ReadOptions(int argc, char** argv, bool& best, std::string& dictionary) {
  for (int i = 4; i < argc; i++) {
    if (std::strcmp(argv[i], "--best") == 0) {
      best = true;
    } else if (std::strcmp(argv[i], "--dict") == 0 && i + 1 < argc) {
      if (!ReadFile(argv[++i], dictionary)) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool Run(int argc, char** argv) {
  if (argc < 4) return false;
  const char* command = argv[1];
  std::string input, output, dictionary;
  bool best = false;
  if (!ReadFile(argv[2], input)) return false;
  if (std::strcmp(command, "compress") == 0) {
    if (!ReadOptions(argc, argv, best, dictionary) || !CompressString(input, output, best, dictionary))
      return false;
  } else if (std::strcmp(command, "uncompress") == 0) {
    if (!ReadOptions(argc, argv, best, dictionary) || !UncompressString(input, output, dictionary))
      return false;
  } else if (std::strcmp(command, "b64encode") == 0 && argc == 5) {
    output = Base64EncodeString(input, std::atoi(argv[4]));
  } else if (std::strcmp(command, "b64decode") == 0 && argc == 4) {
    output = Base64Decode(input);
  } else {
    return false;
  }
  return WriteFile(argv[3], output);
}

}  // namespace

int main(int argc, char** argv) {
  if (Run(argc, argv)) return 0;
  std::fprintf(stderr, "codec_tool: %s failed\n", argc > 1 ? argv[1] : "(no command)");
  return 1;
}
