#pragma once

#include <QString>

namespace garavio::host {

// Writes the sample installation's photos when they are missing: the stock vehicle B456's
// listing photo where the estimate looks for it (VSIMAGE/<arrival yymm>/B456_21.jpg under the
// installation root) and a photo in IMAGES beside the programs, where the sales points' file
// dialog starts. Drawn pictures, not real ones. Existing files are left alone.
void writeSamplePictures();

// The photo drawn for a sample vehicle: a car on a plain ground with its caption, as JPEG.
bool writeSamplePicture(const QString& path, const QString& caption);

}  // namespace garavio::host
