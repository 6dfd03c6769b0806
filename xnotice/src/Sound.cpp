#include "Sound.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

const char *const soundPlayer = "tonplay";
const char *const criticalSound = "/opt/Velmo/share/Sounds/critical.wav";
const char *const attentionSound = "/opt/Velmo/share/Sounds/attention.wav";

[[noreturn]] void runPlayer(const std::string &soundFile)
{
    const int null = open("/dev/null", O_RDWR);
    if (null < 0)
        _exit(127);
    for (int stream = 0; stream <= 2; ++stream)
        dup2(null, stream);
    // Our X connection and any other descriptor stay with us.
    closefrom(3);
    const char *const argv[] = {soundPlayer, soundFile.c_str(), nullptr};
    execvp(soundPlayer, const_cast<char *const *>(argv));
    _exit(127);
}

} // namespace

std::string soundFileFor(std::string_view iconKind)
{
    if (iconKind == "critical" || iconKind == "error" || iconKind == "warning")
        return criticalSound;
    return attentionSound;
}

void startSoundPlayer(const std::string &soundFile)
{
    // Two forks: the middle process ends at once and is reaped here, so the
    // player belongs to init and never becomes our zombie.
    const pid_t middle = fork();
    if (middle < 0)
        return;
    if (middle == 0) {
        setsid();
        const pid_t player = fork();
        if (player == 0)
            runPlayer(soundFile);
        _exit(0);
    }
    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
}
