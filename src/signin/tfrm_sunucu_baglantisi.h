#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Sunucu Bağlantısı": the user name and password of the Firebird server, needed only when
// the database folder lies behind a server ("sunucu:/veri"). Reached from the sign-in
// screen, before anyone signs in. They are stored in the user's private file
// (data/server_settings.h); a stored password is never shown back: the field stays empty
// and an empty field keeps it.
class TFrm_Sunucu_Baglantisi : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Sunucu_Baglantisi(QWidget* parent = nullptr);

private:
    void save();

    QLineEdit* m_user;
    QLineEdit* m_password;
    bool m_passwordStored = false;
};
