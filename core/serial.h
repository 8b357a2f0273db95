#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/geometry.h"

// The two-way serial byte stream. Every persistent class has one serialise
// routine that calls these operations with pointers to its own variables: a
// writer encodes them, a reader decodes into them. The bytes are a stored
// format (course files, templates, undo states, the clipboard), so the slot
// order and every encoding detail must stay as they are.
//
// Byte 30 escapes the byte after it and an unescaped 31 ends a record; once a
// reader meets a record end every value reads as zero until EndRecord, which
// is how newer readers read older, shorter records.
class CSerial {
 public:
  virtual bool IsReading() = 0;
  virtual void EndRecord() = 0;
  // Written as 16-bit deltas from the last point, which chains through the
  // whole stream.
  virtual void SerializePoint(CPoint* point) = 0;
  // Ended by 29; 28 makes the next byte literal.
  virtual void SerializeString(std::string* text) = 0;
  // UTF-16 units, one to three bytes each; ended by the unit 29, 28 quotes.
  virtual void SerializeWideString(std::wstring* text) = 0;
  virtual void SerializeWideChar(uint16_t* unit) = 0;
  virtual void SerializeBool(bool* value) = 0;
  // An int holding a signed 8-bit value.
  virtual void SerializeByte(int32_t* value) = 0;
  // An int holding a signed 16-bit value, little-endian.
  virtual void SerializeShort(int32_t* value) = 0;
  virtual void SerializeInt(int32_t* value) = 0;
  // True where a reader stands at its record's end (a writer never does):
  // a damaged count must not make values out of the zeros read beyond it.
  virtual bool AtRecordEnd() const { return false; }

  // A copy of the buffer: the finished output of a writer.
  std::string GetData() const { return m_buffer; }

  // Never written or read by the stream itself: the owner keeps here the
  // format version and revision of the data so that readers can adapt.
  int32_t GetVersion() const { return m_version; }
  void SetVersion(int32_t version) { m_version = version; }
  int32_t GetRevision() const { return m_revision; }
  void SetRevision(int32_t revision) { m_revision = revision; }

 protected:
  CSerial() = default;
  // Streams live on the stack and are destroyed as their own type.
  ~CSerial() = default;

  std::string m_buffer;
  CPoint m_lastPoint;
  int32_t m_version = 0;
  int32_t m_revision = 0;
};

class COutSerial final : public CSerial {
 public:
  explicit COutSerial(size_t reserve);

  bool IsReading() override { return false; }
  void EndRecord() override;
  void SerializePoint(CPoint* point) override;
  void SerializeString(std::string* text) override;
  void SerializeWideString(std::wstring* text) override;
  void SerializeWideChar(uint16_t* unit) override;
  void SerializeBool(bool* value) override;
  void SerializeByte(int32_t* value) override;
  void SerializeShort(int32_t* value) override;
  void SerializeInt(int32_t* value) override;

  // Appends one raw byte, escaped when it is 30 or 31.
  void WriteEscapedByte(uint8_t byte);
};

class CInSerial final : public CSerial {
 public:
  explicit CInSerial(const std::string& data);

  bool IsReading() override { return true; }
  void EndRecord() override;
  void SerializePoint(CPoint* point) override;
  void SerializeString(std::string* text) override;
  void SerializeWideString(std::wstring* text) override;
  void SerializeWideChar(uint16_t* unit) override;
  void SerializeBool(bool* value) override;
  void SerializeByte(int32_t* value) override;
  void SerializeShort(int32_t* value) override;
  void SerializeInt(int32_t* value) override;

  // The next data byte; 0 without consuming anything at a record end or at
  // the end of the data.
  uint8_t ReadEscapedByte();
  // True at the end of the data or when the next byte ends a record.
  bool AtRecordEnd() const override;
  // True once every byte has been consumed.
  bool AtDataEnd() const { return m_index >= m_buffer.size(); }

 private:
  uint32_t m_index = 0;  // never beyond the end of the buffer
};
