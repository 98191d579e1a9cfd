#pragma once
// Single-byte Windows code pages. The distributor's server and its files speak Windows-1254
// (Turkish), so bytes that leave or enter the program go through the page chosen by the build.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>

namespace util {

class KodSayfasi {
public:
    // 1254 (Turkish) and 1252 (Western). Throws UtilError for any other page.
    static const KodSayfasi& get(int codePage);
    static const KodSayfasi& cp1254() { return get(1254); }

    int number() const { return number_; }
    // Characters the page cannot hold become '?', as Windows does without a best-fit table.
    QByteArray encode(QStringView text) const;
    QString decode(QByteArrayView bytes) const;
    char16_t toUnicode(unsigned char b) const { return table_[b]; }

private:
    KodSayfasi(int number, const std::array<char16_t, 32>& high80, const std::array<char16_t, 96>& highA0);
    int number_;
    std::array<char16_t, 256> table_{};
};

} // namespace util
