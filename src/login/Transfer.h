#pragma once
// Port check window "Port Kontrol": whether the service port and the SQL port of the server
// answer a plain TCP connect.
#include <QDialog>
#include <QFutureWatcher>

class AppContext;
class QLabel;
class QPushButton;

class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    static constexpr int QorPort = 10255;

    explicit TfrmTransfer(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmTransfer() override;

    QLabel* lblQorPort;
    QLabel* lblSqlPort;
    QLabel* imgQorPort; // green when open, red when not
    QLabel* imgSqlPort;
    QLabel* lblDurum;
    QPushButton* btnTamam;

    // Runs both probes; the icons switch when they answer.
    void Kontrol();
    bool KontrolBitti() const { return bitti_; }
    bool QorPortAcik() const { return qorAcik_; }
    bool SqlPortAcik() const { return sqlAcik_; }

Q_SIGNALS:
    void kontrolBitti();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void isaretle(QLabel* img, bool acik);

    AppContext& ctx_;
    QFutureWatcher<std::pair<bool, bool>> watcher_;
    bool bitti_ = false;
    bool qorAcik_ = false;
    bool sqlAcik_ = false;
};
