#pragma once
#include <string>

// The compressed container: the uncompressed length as 3 bytes, big-endian,
// then one zlib stream. One compressor and one decompressor state are kept
// for the whole program and reset before each call, because undo steps are
// compressed on every edit; the codecs are therefore not re-entrant.

// Compresses at level 9 when best is set, else at zlib's default level. A
// non-empty dictionary is preset into the stream; an empty one means none.
// Sources of 16 MiB or more are refused: the length field cannot hold them.
bool CompressString(const std::string& source, std::string& result, bool best,
                    const std::string& dictionary);

// Succeeds only when the stream is intact, holds exactly the stated length and
// asks for a dictionary exactly when one is given. On failure the result
// holds partial content and is to be discarded.
bool UncompressString(const std::string& container, std::string& result,
                      const std::string& dictionary);
