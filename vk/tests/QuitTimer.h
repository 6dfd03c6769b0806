#pragma once
// Test helper shared by the tests of the vk layer and of the programs on it.
#include <Vk/VkApp.h>

#include <X11/Intrinsic.h>

// A timer that ends run() and remembers that it was the one to do so; it is
// taken back when it goes out of scope unfired.
class QuitTimer {
public:
    explicit QuitTimer(unsigned long milliseconds)
        : id_(XtAppAddTimeOut(theApplication->appContext(), milliseconds, onTimeout, this))
    {
    }
    ~QuitTimer()
    {
        if (!fired_)
            XtRemoveTimeOut(id_);
    }
    QuitTimer(const QuitTimer&) = delete;
    QuitTimer& operator=(const QuitTimer&) = delete;
    bool fired() const { return fired_; }

private:
    static void onTimeout(XtPointer clientData, XtIntervalId*)
    {
        static_cast<QuitTimer*>(clientData)->fired_ = true;
        theApplication->quitYourself();
    }
    XtIntervalId id_;
    bool fired_ = false;
};
