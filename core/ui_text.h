#pragma once
#include <cstdint>
#include <string>

namespace CLS {
// The id of a user-interface text, 2000 to 2580.
typedef int32_t Id;
}

// The text of an id; an id outside the table gives text 2000.
std::wstring GetUiText(CLS::Id id);

// The text with "%1".."%4" replaced by the arguments. Each placeholder is
// replaced once, at its first occurrence in the original text.
std::wstring FormatUiText1(CLS::Id id, const std::wstring& a1);
std::wstring FormatUiText2(CLS::Id id, const std::wstring& a1, const std::wstring& a2);
std::wstring FormatUiText3(CLS::Id id, const std::wstring& a1, const std::wstring& a2,
                           const std::wstring& a3);
std::wstring FormatUiText4(CLS::Id id, const std::wstring& a1, const std::wstring& a2,
                           const std::wstring& a3, const std::wstring& a4);

// The common routine of the four above: args ends with a null pointer.
void FormatUiTextList(CLS::Id id, const std::wstring* const* args, std::wstring& out);

// Child window and control ids, counted upwards from one above the last text id.
int NewWindowId();
