#pragma once
// The folder a preview's caption names, made to fit its title bar.

#include <QString>

#include <functional>

namespace preview {

// The caption head + folder + tail (with "Preview (12 Files, ",
// "C:\kelpa\cache\site\" and ")") as a title bar shows it: whole when fits
// says it fits; otherwise "…" stands in place of the middle folders, as few
// as make it fit, the ones next to the last folder first
// ("C:\kelpa\…\deep\"), down to "…\deep\", which stays when nothing fits.
// The head (the count) and the last folder are always there; a folder of
// one part stays whole.
QString FittedFolderCaption(const QString& head, const QString& folder, const QString& tail,
                            const std::function<bool(const QString&)>& fits);

} // namespace preview
