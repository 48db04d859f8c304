#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace db {
class Connection;
}

namespace ui {

// Runs `work` (statements on `connection`) on a thread of its own while this thread keeps
// the screens painted. When it lasts, a window-modal box over `parent` shows `text` with a
// busy bar and "Vazgeç", which stops the running statement. Throws what `work` threw; after
// "Vazgeç" a db::Error that isCancellation(), also when the work had just ended. Nothing
// else may use the connection from the work's thread meanwhile.
void waitOnServer(db::Connection& connection, const QString& text, QWidget* parent,
                  const std::function<void()>& work);

} // namespace ui
