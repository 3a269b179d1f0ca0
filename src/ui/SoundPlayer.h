#pragma once

#include <QString>

namespace vork {

// Plays a .wav file once without blocking. Where the machine has no audio
// device (or the file cannot be played) nothing is heard and nothing fails.
void playSound(const QString& path);

} // namespace vork
