/*
 * Starts a Python test server and blocks until the server's first stdout line reports the port,
 * then leaves the process running until destruction. Any failure is kept in hata_ with port_ left
 * at 0, so hazir() is false.
 */
#include "common/PythonSunucu.h"

#include <QDir>
#include <QFile>
#include <QProcess>

PythonSunucu::PythonSunucu(const QString& betik, const QStringList& argumanlar, int zamanAsimiMs)
    : p_(std::make_unique<QProcess>())
{
    p_->setProcessChannelMode(QProcess::SeparateChannels);
    p_->start(python(), QStringList{QDir(QStringLiteral(LISTE_TEST_COMMON_DIR)).filePath(betik)} + argumanlar);
    if (!p_->waitForStarted(zamanAsimiMs)) {
        hata_ = QStringLiteral("başlatılamadı: ") + p_->errorString();
        return;
    }
    QByteArray cikti;
    // Reads until a whole line has arrived; each wait gets the full timeout again, so the total
    // wait can exceed zamanAsimiMs.
    while (!cikti.contains('\n')) {
        if (!p_->waitForReadyRead(zamanAsimiMs)) {
            hata_ = QString::fromUtf8(cikti + p_->readAllStandardError());
            return;
        }
        cikti += p_->readAllStandardOutput();
    }
    const QByteArray satir = cikti.left(cikti.indexOf('\n')).trimmed();
    // Any other first line is kept as the error text; a port that does not parse gives 0, so
    // hazir() stays false.
    if (satir.startsWith("READY "))
        port_ = quint16(satir.mid(6).toUInt());
    else
        hata_ = QString::fromUtf8(satir + p_->readAllStandardError());
}

PythonSunucu::~PythonSunucu()
{
    if (p_->state() != QProcess::NotRunning) {
        p_->closeWriteChannel(); // the server ends when its input closes
        // A server that has not exited within 3 s is killed.
        if (!p_->waitForFinished(3000)) {
            p_->kill();
            p_->waitForFinished(3000);
        }
    }
}

QString PythonSunucu::python()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFile::exists(debian) ? debian : QStringLiteral("python3");
}
