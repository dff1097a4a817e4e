#pragma once

#include <QString>
#include <stdexcept>

namespace tk {

// Errors travel as exceptions; each kind carries a text fit to show a person.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString Message() const { return m_message; }
    virtual QString KindName() const { return QStringLiteral("RuntimeException"); }

private:
    QString m_message;
};

// A call through an absent object: no window, no list, no application object.
class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString KindName() const override { return QStringLiteral("NilObjectException"); }
};

class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString KindName() const override { return QStringLiteral("OutOfBoundsException"); }
};

// A found object of another kind than the one asked for.
class TypeMismatchException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString KindName() const override { return QStringLiteral("TypeMismatchException"); }
};

class IOException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString KindName() const override { return QStringLiteral("IOException"); }
};

} // namespace tk
