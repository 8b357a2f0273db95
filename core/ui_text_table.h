/*
 * Bounds the text table: id 2000 is entry 0, id 2580 entry 580.
 */
#pragma once
constexpr int kUiTextFirst = 2000;
constexpr int kUiTextLast = 2580;
constexpr int kUiTextCount = kUiTextLast - kUiTextFirst + 1;
extern const wchar_t* const kUiTextTable[];
