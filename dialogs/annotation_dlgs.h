#pragma once

// Installs the dialogs of the paths, measuring lines, obstacle numbers,
// figures and start/finish lines behind the model's seams: the maker of
// each kind's dialog and the moving of its values. Part of the base's
// installation (InstallShapeDialogs).
void InstallAnnotationDialogs();
