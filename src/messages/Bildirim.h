#pragma once
// The notification window: the message after login and the pop-up advertisements. Borderless,
// always on top, centred on the desktop; a text message on a panel with a heading, or a picture
// filling the window. A click anywhere closes it. Closing an advertisement records its showing.
#include <QDialog>
#include <QImage>
#include <QString>

class AppContext;
class QFrame;
class QLabel;

class TfrmBildirim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBildirim(AppContext& ctx, QWidget* parent = nullptr);

    // Set by the opener before showing.
    QString fTip;       // "M" text message, "R" picture message
    QString fMesaj;     // the text of a text message
    QString fYeri;      // "A" login message, "P" pop-up advertisement
    int finckeyno = 0;  // the message's id on the server
    QString fIslem;     // "INSERT": first showing; anything else: showing again
    QImage fResim;      // the picture of a picture message (null when broken)

    QLabel* imgResim;
    QFrame* Panel2;
    QLabel* ImageForm;
    QLabel* lblCompany;
    QLabel* lblMesaj;

    // The window a broken picture message gets.
    static constexpr int kBozukGenislik = 408;
    static constexpr int kBozukYukseklik = 371;

    // Whether closing wrote the showing (advertisements only).
    bool GosterimKaydedildi() const { return kaydedildi_; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormShow();
    void GosterimKaydet();
    void ortala();

    AppContext& ctx_;
    bool gosterildi_ = false;
    bool kaydedildi_ = false;
    bool kapandi_ = false;
};
