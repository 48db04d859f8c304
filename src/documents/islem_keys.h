#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace documents {

// The keys of the document entry screen, seen before its controls: Enter moves to the
// next control as Tab does - except in the multi-line texts, where it starts a new line,
// and in the line grid, where it moves to the next cell; F5 and F10 press "F5 - Ürün
// Ekle" and "F10 - Barkod Okut" while those are enabled; Delete in the grid goes to
// `deleteInGrid` first, which returns whether it took the key.
class IslemKeys : public QObject {
    Q_OBJECT
public:
    // Filters every widget of `window` from now on; owned by the window.
    static IslemKeys* install(QWidget& window, QWidget& grid, QAbstractButton& addButton,
                              QAbstractButton& barcodeButton, std::function<bool()> deleteInGrid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IslemKeys(QWidget& window, QWidget& grid, QAbstractButton& addButton,
              QAbstractButton& barcodeButton, std::function<bool()> deleteInGrid);

    QWidget& m_window;
    QPointer<QWidget> m_grid;
    QPointer<QAbstractButton> m_addButton;
    QPointer<QAbstractButton> m_barcodeButton;
    std::function<bool()> m_deleteInGrid;
};

} // namespace documents
