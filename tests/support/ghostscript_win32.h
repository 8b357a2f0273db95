#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One page Ghostscript rendered: a byte a pixel, 1 where the pixel is dark.
struct CRenderedPage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> dark;

  // Dark pixels inside [left, right) x [top, bottom), clipped to the page.
  int32_t CountDark(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
};

// Renders a PostScript file (a Windows path) with the host's Ghostscript at
// dpi dots per inch, one picture per page. Wine starts host programs but
// cannot wait for them, so the shell around Ghostscript leaves a mark file
// when it is done. False with the reason in error.
bool RenderPostScript(const std::wstring& file, int32_t dpi, std::vector<CRenderedPage>& pages, std::string& error);
