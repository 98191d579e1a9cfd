#pragma once
// The alert sound of the office staff ("ses_wav"), made here as a short two-tone chime in
// WAVE format so it can be played from memory.
#include <QByteArray>

QByteArray UyariSesi();
