#pragma once
#include <string>

#include "toolkit/menus.h"

// The entries of a menu as their ids, "|" for a separator.
inline std::string DescribeMenu(const CMenu& menu) {
  std::string text;
  for (size_t i = 0; i < menu.GetChildCount(); ++i) {
    if (!text.empty()) text += ' ';
    CMenuItem* child = menu.GetChild(i);
    text += child ? std::to_string(child->Node().GetId()) : "|";
  }
  return text;
}
