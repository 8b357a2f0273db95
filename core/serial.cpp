/*
 * Implements both directions of the stream over the shared buffer. In the writer, every data byte
 * passes through WriteEscapedByte, and only string ends and record ends are appended bare. In the
 * reader, every value comes through ReadEscapedByte, which stops at a bare record end until
 * EndRecord steps past it. Strings add a second layer of quoting above the byte escapes, and
 * points depend on the last point kept by each side, so both must process the same points in the
 * same order.
 */
#include "core/serial.h"

#include "core/text_encoding.h"

namespace {
const uint8_t kStringQuote = 28;
const uint8_t kStringEnd = 29;
const uint8_t kEscape = 30;
const uint8_t kRecordEnd = 31;

// Coordinates and deltas wrap in 32 bits instead of overflowing, so far-apart
// or hostile values never reach undefined arithmetic.
int32_t WrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
int32_t Low16Signed(int32_t v) { return int16_t(uint16_t(uint32_t(v))); }
}  // namespace

COutSerial::COutSerial(size_t reserve) { m_buffer.reserve(reserve); }

void COutSerial::WriteEscapedByte(uint8_t byte) {
  if (byte == kEscape || byte == kRecordEnd) m_buffer.push_back(char(kEscape));
  m_buffer.push_back(char(byte));
}

void COutSerial::EndRecord() { m_buffer.push_back(char(kRecordEnd)); }

// Only the low 16 bits of each delta are stored. From x = 30000 to -30000 the delta is -60000,
// stored as 5536; the reader computes 30000 + 5536 = 35536, whose low 16 bits read as signed are
// -30000 again.
void COutSerial::SerializePoint(CPoint* point) {
  int32_t dx = WrapSub(point->x, m_lastPoint.x);
  int32_t dy = WrapSub(point->y, m_lastPoint.y);
  SerializeShort(&dx);
  SerializeShort(&dy);
  m_lastPoint = *point;
}

void COutSerial::SerializeString(std::string* text) {
  for (char c : *text) {
    uint8_t byte = uint8_t(c);
    // Quoting and escaping cover different bytes: a text byte 29 becomes 28 29, while a text byte
    // 30 becomes 30 30. The end mark below is neither, so it can be pushed directly.
    if (byte == kStringQuote || byte == kStringEnd) m_buffer.push_back(char(kStringQuote));
    WriteEscapedByte(byte);
  }
  m_buffer.push_back(char(kStringEnd));
}

void COutSerial::SerializeWideString(std::wstring* text) {
  uint16_t quote = kStringQuote;
  for (wchar_t c : *text) {
    // The string holds UTF-16 units even where wchar_t is wider.
    uint16_t unit = uint16_t(uint32_t(c) & 0xFFFF);
    if (unit == kStringQuote || unit == kStringEnd) SerializeWideChar(&quote);
    SerializeWideChar(&unit);
  }
  uint16_t end = kStringEnd;
  SerializeWideChar(&end);
}

void COutSerial::SerializeWideChar(uint16_t* unit) {
  uint8_t bytes[3];
  const int count = EncodeWideUnit(*unit, bytes);
  // Each encoded byte is escaped by itself, so no byte of a unit can pass for a record end.
  for (int i = 0; i < count; ++i) WriteEscapedByte(bytes[i]);
}

void COutSerial::SerializeBool(bool* value) { WriteEscapedByte(*value ? 1 : 0); }

// Keeps the low 8 bits only: 200 is read back as -56.
void COutSerial::SerializeByte(int32_t* value) { WriteEscapedByte(uint8_t(uint32_t(*value))); }

void COutSerial::SerializeShort(int32_t* value) {
  uint32_t v = uint32_t(*value);
  WriteEscapedByte(uint8_t(v));
  WriteEscapedByte(uint8_t(v >> 8));
}

void COutSerial::SerializeInt(int32_t* value) {
  uint32_t v = uint32_t(*value);
  for (int shift = 0; shift < 32; shift += 8) WriteEscapedByte(uint8_t(v >> shift));
}

CInSerial::CInSerial(const std::string& data) { m_buffer = data; }

bool CInSerial::AtRecordEnd() const {
  // An escaped 31 is not mistaken for a record end, because the index then stands on the 30 before
  // it.
  return m_index >= m_buffer.size() || uint8_t(m_buffer[m_index]) == kRecordEnd;
}

uint8_t CInSerial::ReadEscapedByte() {
  if (AtRecordEnd()) return 0;
  uint8_t byte = uint8_t(m_buffer[m_index++]);
  if (byte != kEscape) return byte;
  // An escape as the very last byte has nothing to protect and reads as 0.
  if (m_index >= m_buffer.size()) return 0;
  return uint8_t(m_buffer[m_index++]);
}

void CInSerial::EndRecord() {
  while (m_index < m_buffer.size()) {
    uint8_t byte = uint8_t(m_buffer[m_index++]);
    if (byte == kRecordEnd) return;
    // Skips the escaped byte, so a 31 inside the data does not end the record early.
    if (byte == kEscape && m_index < m_buffer.size()) m_index++;
  }
}

void CInSerial::SerializePoint(CPoint* point) {
  int32_t dx = 0;
  int32_t dy = 0;
  SerializeShort(&dx);
  SerializeShort(&dy);
  m_lastPoint.x = WrapAdd(m_lastPoint.x, dx);
  m_lastPoint.y = WrapAdd(m_lastPoint.y, dy);
  // The running sum stays unreduced; it may differ from the writer's point by multiples of 65536,
  // which the low 16 bits hide.
  point->x = Low16Signed(m_lastPoint.x);
  point->y = Low16Signed(m_lastPoint.y);
}

// Strings also end, unconsumed, at a record end or the end of the data.
void CInSerial::SerializeString(std::string* text) {
  text->clear();
  while (!AtRecordEnd()) {
    uint8_t byte = ReadEscapedByte();
    if (byte == kStringEnd) break;
    if (byte == kStringQuote) {
      // A quote with nothing after it is dropped instead of adding a zero character.
      if (AtRecordEnd()) break;
      byte = ReadEscapedByte();
    }
    text->push_back(char(byte));
  }
}

void CInSerial::SerializeWideString(std::wstring* text) {
  text->clear();
  // This test is what ends a string without an end mark: past the record end units read as 0,
  // which never equals the end unit.
  while (!AtRecordEnd()) {
    uint16_t unit = 0;
    SerializeWideChar(&unit);
    if (unit == kStringEnd) break;
    if (unit == kStringQuote) {
      if (AtRecordEnd()) break;
      SerializeWideChar(&unit);
    }
    text->push_back(wchar_t(unit));
  }
}

void CInSerial::SerializeWideChar(uint16_t* unit) {
  // Bytes missing at a record end or the end of the data read as 0.
  *unit = DecodeWideUnit(ReadEscapedByte(), [this] { return uint32_t(ReadEscapedByte()); });
}

void CInSerial::SerializeBool(bool* value) { *value = ReadEscapedByte() != 0; }

void CInSerial::SerializeByte(int32_t* value) { *value = int8_t(ReadEscapedByte()); }

void CInSerial::SerializeShort(int32_t* value) {
  // Two statements fix the order of the reads; inside one expression the compiler could take the
  // high byte first.
  uint32_t low = ReadEscapedByte();
  uint32_t high = ReadEscapedByte();
  *value = int16_t(uint16_t(low | (high << 8)));
}

void CInSerial::SerializeInt(int32_t* value) {
  uint32_t v = 0;
  for (int shift = 0; shift < 32; shift += 8) v |= uint32_t(ReadEscapedByte()) << shift;
  *value = int32_t(v);
}
