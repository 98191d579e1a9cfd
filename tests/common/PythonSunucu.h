#pragma once
// A real local server written in Python for tests (tests/common/*.py, run with Debian's python3
// and its packages): started with arguments, it prints "READY <port>" once it listens on
// 127.0.0.1; it stops when this object goes.
//
//   PythonSunucu smtp("smtp_sunucu.py", {"--dir", dir.path(), "--user", "u", "--password", "p"});
//   ASSERT_TRUE(smtp.hazir()) << smtp.hata();
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

class PythonSunucu {
public:
    PythonSunucu(const QString& betik, const QStringList& argumanlar, int zamanAsimiMs = 15000);
    ~PythonSunucu();
    PythonSunucu(const PythonSunucu&) = delete;
    PythonSunucu& operator=(const PythonSunucu&) = delete;

    bool hazir() const { return port_ != 0; }
    quint16 port() const { return port_; }
    QString hata() const { return hata_; }

    // The interpreter that has the test servers' packages (Debian's, not another one on PATH).
    static QString python();

private:
    std::unique_ptr<QProcess> p_;
    quint16 port_ = 0;
    QString hata_;
};
