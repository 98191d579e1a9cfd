/*
 * Port-check dialog: each time it is shown, it reads the server host and SQL port from the
 * properties and probes the fixed QorPort and that SQL port on a QtConcurrent worker. The
 * watcher's finished handler then stores both results, recolors the two lamps, clears the status
 * text, sets bitti_ and emits kontrolBitti. Until a result arrives, both lamps are red and
 * KontrolBitti reads false. The destructor blocks until a running probe has ended.
 */
#include "login/Transfer.h"

#include "core/AppContext.h"
#include "core/util/Internet.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtConcurrent>

namespace {

// Draws an 18x18 round lamp on a transparent pixmap: a radial gradient from a lighter tint near
// (7,7) to the given color, with a 1-pixel darker outline.
QPixmap isik(const QColor& c)
{
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(7, 7), 9);
    g.setColorAt(0, c.lighter(160));
    g.setColorAt(1, c);
    p.setBrush(g);
    p.setPen(QPen(c.darker(150), 1));
    p.drawEllipse(QRectF(1, 1, 16, 16));
    return pm;
}

} // namespace

TfrmTransfer::TfrmTransfer(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    setModal(true);

    lblQorPort = new QLabel(QStringLiteral("QOR Port"), this);
    lblQorPort->setObjectName(QStringLiteral("lblQorPort"));
    lblSqlPort = new QLabel(QStringLiteral("SQL Port"), this);
    lblSqlPort->setObjectName(QStringLiteral("lblSqlPort"));
    imgQorPort = new QLabel(this);
    imgQorPort->setObjectName(QStringLiteral("imgQorPort"));
    imgSqlPort = new QLabel(this);
    imgSqlPort->setObjectName(QStringLiteral("imgSqlPort"));
    lblDurum = new QLabel(this);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(imgQorPort, 0, 0);
    grid->addWidget(lblQorPort, 0, 1);
    grid->addWidget(imgSqlPort, 1, 0);
    grid->addWidget(lblSqlPort, 1, 1);
    grid->addWidget(lblDurum, 2, 0, 1, 2);
    grid->addWidget(btnTamam, 3, 0, 1, 2, Qt::AlignCenter);
    setFixedSize(220, 150);
    // Both lamps start red, so a check that has not answered yet reads as closed.
    isaretle(imgQorPort, false);
    isaretle(imgSqlPort, false);

    // The watcher belongs to this dialog's thread, so this handler runs on the GUI thread and may
    // touch the widgets.
    connect(&watcher_, &QFutureWatcher<std::pair<bool, bool>>::finished, this, [this] {
        const auto [qor, sqlPort] = watcher_.result();
        qorAcik_ = qor;
        sqlAcik_ = sqlPort;
        isaretle(imgQorPort, qor);
        isaretle(imgSqlPort, sqlPort);
        lblDurum->clear();
        bitti_ = true;
        Q_EMIT kontrolBitti();
    });
}

TfrmTransfer::~TfrmTransfer()
{
    watcher_.waitForFinished();
}

void TfrmTransfer::isaretle(QLabel* img, bool acik)
{
    img->setPixmap(isik(acik ? QColor(40, 170, 60) : QColor(200, 40, 40)));
    // Also stores the state as the dynamic property "acik", so it can be read from the label
    // without looking at its pixmap.
    img->setProperty("acik", acik);
}

void TfrmTransfer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each show starts a fresh check unless one is still running.
    Kontrol();
}

void TfrmTransfer::Kontrol()
{
    // A second call during a probe is ignored; the running probe's result still arrives and
    // updates the window.
    if (watcher_.isRunning())
        return;
    bitti_ = false;
    // A stored value that does not decipher counts as a closed port.
    QString host;
    // -1 stays when the properties throw; the probe treats any port <= 0 as closed without
    // connecting.
    int port = -1;
    try {
        host = ctx_.Properties().HostName();
        port = ctx_.Properties().Port();
    } catch (...) {
    }
    lblDurum->setText(QStringLiteral("Kontrol ediliyor..."));
    // The probes wait for the network, so they run beside the window, not in it.
    watcher_.setFuture(QtConcurrent::run([host, port] {
        // An empty host makes both results false without any network call.
        const bool qor = !host.isEmpty() && util::PortAcik(host, QorPort);
        const bool sqlPort = !host.isEmpty() && port > 0 && util::PortAcik(host, port);
        return std::make_pair(qor, sqlPort);
    }));
}
