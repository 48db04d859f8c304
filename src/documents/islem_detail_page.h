#pragma once

#include <QWidget>

class TFrm_DataModule;

namespace documents {

// The entry screen's second page, "Detay Bilgiler": dispatch and delivery dates, the
// delivery method and place and the notes of the document header. The two multi-line
// texts take Tab and Enter themselves.
class IslemDetailPage : public QWidget {
    Q_OBJECT
public:
    IslemDetailPage(TFrm_DataModule& company, QWidget* parent = nullptr);
};

} // namespace documents
