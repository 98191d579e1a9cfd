#pragma once
// The campaigns and announcements page.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TKampanyaSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TKampanyaSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcKampanya;
    QWidget* tabKampanyalar;
    QWidget* tabDuyurular;
};
