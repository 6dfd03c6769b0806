#pragma once

#include <string>
#include <string_view>

// The sound that goes with an icon kind.
std::string soundFileFor(std::string_view iconKind);

// Starts the desktop's sound player "tonplay" on the file and returns at once.
// The player is detached (never waited for, never left as a zombie) and its
// standard streams are /dev/null, so a caller reading our output never waits
// for it. A missing player is not reported.
void startSoundPlayer(const std::string &soundFile);
