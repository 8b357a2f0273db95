#pragma once
// The publisher display mode: a program-wide setting that fixes some sizes
// and the coordinate origin. Read from the settings on every call, so a
// change in the features dialog takes effect at once.
bool IsVelloranMode();
