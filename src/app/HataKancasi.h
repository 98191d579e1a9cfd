#pragma once
// Helpers of the application's error hook.
#include <QString>
#include <exception>

// The message text of any error the program raises (database, helpers, standard ones).
QString HataMetni(const std::exception_ptr& error);
// The error's kind, for the log and the error window.
QString HataSinifi(const std::exception_ptr& error);

// True for connection-type errors, which are handled by reopening the session instead of
// being shown (the texts the database drivers use for a lost or refused connection).
bool HataKontrol(const QString& message);
