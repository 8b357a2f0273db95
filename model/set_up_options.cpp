/*
 * Takes the nearer edge on each axis, a centre exactly halfway going to 0, then lets choice
 * override one axis.
 */
#include "model/set_up_options.h"

CPoint CSetUpOptions::GetBaselineCorner(int32_t x, int32_t y, int32_t w, int32_t h) const {
  int32_t cx = x > w / 2 ? w : 0;
  int32_t cy = y > h / 2 ? h : 0;
  switch (choice) {
    case 1:
      cx = 0;
      break;
    case 2:
      cy = h;
      break;
    case 3:
      cx = w;
      break;
    case 4:
      cy = 0;
      break;
    default:
      break;
  }
  return CPoint(cx, cy);
}
