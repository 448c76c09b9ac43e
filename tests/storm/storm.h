// SPDX-License-Identifier: MIT
// Seeded random storms of user events through a calculator window's real
// widgets, with the invariants that must hold after every event, and the
// shrinking of a failing storm to the shortest sequence that still fails.
#pragma once

#include "core/numbers.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QLabel;

namespace quirsel::storm {

struct Event {
    enum Kind { Type, Replace, Backspace, Option, Button, Reopen } kind;
    int target = 0;  // entry, option or button index
    QString text;    // what Type or Replace puts in
    QString describe() const;
};

// What a storm needs to know of one window.
struct WindowUnderTest {
    QString name;
    // Makes the window anew over the calculator's stored values, which the
    // test keeps for the whole storm.
    std::function<std::unique_ptr<QDialog>(const NumberSymbols &)> open;
    std::function<void()> resetStore;
    QStringList entries;
    int options = 0;
    QStringList buttons; // cmdesci excluded: closing is the Reopen event
    std::set<std::pair<QString, QString>> warnings; // (message, title) pairs it may raise
    // Labels whose captions a refused entry must leave as they were, unless
    // `refusalWrites` says that this warning is followed by a result.
    QStringList keptByRefusals;
    std::function<bool(const QString &message, const QStringList &after)> refusalWrites;
    // The labels that handlers write, and whether a caption is one such a
    // label may show. Every other label keeps the caption it opened with.
    QStringList writtenLabels;
    std::function<bool(const QString &label, const QString &caption, const NumberSymbols &)> captionOk;
};

std::vector<Event> MakeStorm(const WindowUnderTest &subject, unsigned seed, int count);

// Runs the events over a fresh store and window; the first broken
// invariant, with the index of its event, or nothing when all held.
struct Failure {
    size_t event;
    QString what;
};
std::optional<Failure> Run(const WindowUnderTest &subject, const std::vector<Event> &events, const NumberSymbols &symbols);

// The shortest sequence found that still fails.
std::vector<Event> Shrink(const WindowUnderTest &subject, std::vector<Event> events, const NumberSymbols &symbols);

// Well-formed result texts in the symbols given, for the captionOk checks.
bool IsAnyPatternText(const QString &caption, const NumberSymbols &symbols);
bool IsGeneralText(const QString &caption, int digits, const NumberSymbols &symbols);

} // namespace quirsel::storm
