#include "sleeper.h"

#include <QEventLoop>
#include <QTimer>

namespace sefrin {

void QtSleeper::pause(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace sefrin
