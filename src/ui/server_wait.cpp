#include "ui/server_wait.h"

#include "db/connection.h"
#include "db/error.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

#include <exception>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace ui {

void waitOnServer(db::Connection& connection, const QString& text, QWidget* parent,
                  const std::function<void()>& work) {
    std::exception_ptr failure;
    // Guards `finished` against a cancel arriving as the work ends: a cancel sent to an idle
    // connection would stop whatever statement comes next.
    std::mutex ending;
    bool finished = false;
    bool cancelled = false;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard guard(ending);
        finished = true;
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);

    QProgressDialog progress(text, u"Vazgeç"_s, 0, 0, parent);
    progress.setObjectName(u"sunucuBekleme"_s);
    progress.setWindowTitle(u"Lütfen bekleyin"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setValue(0); // the moment the box's delay counts from
    QObject::connect(&progress, &QProgressDialog::canceled, [&] {
        const std::lock_guard guard(ending);
        if (cancelled || finished)
            return;
        cancelled = true;
        connection.cancelRunningStatement();
    });

    thread->start();
    loop.exec();
    thread->wait();
    progress.close();
    if (cancelled)
        connection.dropPendingCancel(); // the work may have ended before the cancel came
    if (failure)
        std::rethrow_exception(failure);
    if (cancelled)
        throw db::Error::cancellation();
}

} // namespace ui
