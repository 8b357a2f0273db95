#pragma once
// The framing of the course's serial byte string shared by everyone who
// writes parts of it: the course itself and the comparison overlay's copies.
#include <cstdint>

class COutSerial;
class CSerial;
class CShape;

// The stream's format version and revision as this program writes them.
constexpr int32_t kCourseFormatVersion = 3;
constexpr int32_t kCourseFormatRevision = 33;

// Type id, colour, angle, position, the shape's own fields, record end.
void WriteShapeRecord(COutSerial& out, CShape* shape);

// The course size and borders in either direction.
void SerializeCourseSize(CSerial& serial, int32_t& width, int32_t& height, int32_t& top,
                         int32_t& bottom, int32_t& left, int32_t& right);
