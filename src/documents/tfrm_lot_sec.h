#pragma once

#include "lots/lots_on_hand.h"

#include <QDialog>

#include <optional>
#include <vector>

class QTableWidget;

namespace data {
class NumberFormat;
}

// The lots a warehouse holds of a line's card, in the order an issue takes them, for the
// line to take one by hand ("Lot Seç", F4 on a line of an issue or a transfer). An expired
// lot shows in red. Enter or a double click chooses the current lot, Esc closes without.
class TFrm_Lot_Sec : public QDialog {
    Q_OBJECT
public:
    TFrm_Lot_Sec(std::vector<lots::LotOnHand> lots, const data::NumberFormat& quantityFormat,
                 QWidget* parent = nullptr);
    ~TFrm_Lot_Sec() override;

    QTableWidget* table() const { return m_table; }
    // The lot chosen; none until the window was accepted.
    std::optional<lots::LotOnHand> chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<lots::LotOnHand> m_lots;
    QTableWidget* m_table = nullptr;
};
