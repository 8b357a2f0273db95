#pragma once
// The course text file: the course's serial bytes, compressed and in
// Base64, between a few plain lines (CCourse::WriteCourseText and
// CCourse::ReadCourseText).

// The text of a new, empty course file as the shell's New menu makes it;
// reading it leaves a course as constructed.
constexpr char kEmptyCourseText[] = "Begin Zandrel\r\nVersion Empty\r\nEnd Zandrel\r\n";
