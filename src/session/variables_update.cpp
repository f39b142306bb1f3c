/*
 * Applies the panel's values for a, b and c to the queued equations. updateVariables reads the
 * fields into the shared variableTexts and gathers a bit for each letter; applyVariables then
 * evaluates those texts, moves equations that already have the values to the front and enters the
 * others again with rewritten blocks. The texts must therefore be stored before applyVariables
 * runs. parameterValueText and withParameterText prepare field texts from a number.
 */
#include "session/variables_update.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "expr/text_layout.h"
#include "expr/utf8_cut.h"
#include "expr/variable_values.h"
#include "platform/combobox_mirror.h"
#include "plot/point_evaluation.h"
#include "queue/enter_equation.h"
#include "queue/redraw_queue.h"

namespace curvessa {
namespace {

// The values Update gives the parameters; aTo and aStep only decide which
// equations are up to date.
struct NewValues {
    double a = kUndefined;
    double aTo = kUndefined;
    double aStep = kUndefined;
    double b = kUndefined;
    double c = kUndefined;
};

// A letter outside the set keeps kUndefined, and its text is not evaluated.
NewValues evaluateTexts(int letters)
{
    NewValues values;
    if (letters & kVariableA) {
        values.a = evaluateConstantOrWarn(variableTexts.aFromText);
        values.aTo = evaluateConstantOrWarn(variableTexts.aToText);
        values.aStep = evaluateConstantOrWarn(variableTexts.aStepText);
    }
    if (letters & kVariableB) values.b = evaluateConstantOrWarn(variableTexts.bText);
    if (letters & kVariableC) values.c = evaluateConstantOrWarn(variableTexts.cText);
    return values;
}

// Uses a parameter, and every parameter it uses that Update sets has the new
// values already.
bool upToDate(const Equation& e, int letters, const NewValues& v)
{
    // Masking with letters means that a parameter outside the set cannot make an equation out of
    // date. One that uses only such parameters counts as up to date.
    const int used = parameterLetters(e);
    if (used == 0) return false;
    if ((used & letters & kVariableA) && (e.aStart != v.a || e.aStop != v.aTo || e.aStep != v.aStep)) return false;
    if ((used & letters & kVariableB) && e.bValue != v.b) return false;
    if ((used & letters & kVariableC) && e.cValue != v.c) return false;
    return true;
}

void moveToFront(Equation* equation)
{
    // The combobox line goes first, because its index can only be looked up while the equation is
    // still in the queue.
    ComboboxDeleteString(redrawQueue.indexOf(equation));
    addEquation(unlinkEquation(equation));
}

// The text with the new block of every letter of the set it uses; empty
// when it uses none of them.
std::string rewritten(std::string text, int used)
{
    const VariableTexts& t = variableTexts;
    if (used & kVariableA) replaceBlock(text, 'a', "{a: " + t.aFromText + "," + t.aToText + "," + t.aStepText + "}");
    if (used & kVariableB) replaceBlock(text, 'b', "{b: " + t.bText + "}");
    if (used & kVariableC) replaceBlock(text, 'c', "{c: " + t.cText + "}");
    return used != 0 ? text : std::string();
}

// Looks only at the first n entries, which applyVariables keeps as those already up to date.
bool amongNewest(const std::string& text, int n)
{
    for (int i = 0; i < n && i < redrawQueue.count(); ++i)
        if (redrawQueue.entries[static_cast<std::size_t>(i)]->text == text) return true;
    return false;
}

}  // namespace

int parameterLetters(const Equation& e)
{
    int used = 0;
    // A value of kUndefined marks a parameter the equation does not use; for a, its start alone
    // decides.
    if (e.aStart != kUndefined) used |= kVariableA;
    if (e.bValue != kUndefined) used |= kVariableB;
    if (e.cValue != kUndefined) used |= kVariableC;
    return used;
}

int readVariableField(std::string_view fieldText, char letter, std::string& destination)
{
    // Cut before it is evaluated, so that the text judged is exactly the text stored. A refused
    // text leaves destination as it was.
    const std::string text = utf8Cut(fieldText, kValueFieldRead);
    if (evaluateConstantOrWarn(text) == kUndefined) return kVariableRefused;
    destination = text;
    switch (letter) {
    case 'a': return kVariableA;
    case 'b': return kVariableB;
    default: return kVariableC;
    }
}

int applyVariables(int letters)
{
    const NewValues v = evaluateTexts(letters);
    // All three are set, so a letter that was not read becomes kUndefined here.
    variableValues['a'] = v.a;
    variableValues['b'] = v.b;
    variableValues['c'] = v.c;

    // The walk goes over the queue as it was: each one met moves to the
    // front, so the last one met ends first.
    std::vector<Equation*> queued;
    // Moving an equation reorders the entries, so the loop below goes over a list of pointers and
    // not over the queue itself.
    for (const auto& e : redrawQueue.entries) queued.push_back(e.get());
    int n = 0;
    // With A, B, C queued and A and C up to date, A moves first and then C, giving C, A, B with n
    // at 2; the rewriting below then starts at B.
    for (Equation* e : queued) {
        if (!upToDate(*e, letters, v)) continue;
        moveToFront(e);
        ++n;
    }

    // Entering an equation may push the oldest out of a full queue, so the
    // texts to rewrite are taken before the first is entered.
    struct Pending {
        std::string text;
        int used;
    };
    std::vector<Pending> pending;
    for (std::size_t i = static_cast<std::size_t>(n); i < redrawQueue.entries.size(); ++i) {
        const Equation& e = *redrawQueue.entries[i];
        pending.push_back({e.text, parameterLetters(e) & letters});
    }
    for (const Pending& p : pending) {
        const std::string text = rewritten(p.text, p.used);
        // Two equations that differed only in their parameter values get the same text here, and
        // the second is skipped. An empty text means that none of the letters is used.
        if (text.empty() || amongNewest(text, n)) continue;
        // A new equation goes to the front, so raising n keeps the first n entries the up-to-date
        // ones.
        if (enterEquation(text) == 0) ++n;
    }
    return n;
}

// Tries more and more decimals until the text reads back within a thousandth of the resolution.
// For 0.30000000000000004 and a resolution of 0.1, "0" is too far off and "0.3" is taken.
std::string parameterValueText(double value, double resolution)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestParameterValue) return {};
    const double tolerance = std::fabs(resolution) * 1e-3;
    std::string best;
    for (int decimals = 0; decimals <= static_cast<int>(kValueFieldRead); ++decimals) {
        char digits[64];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
        if (ec != std::errc()) break;
        std::string text(digits, end);
        // Zeros are trimmed only after a decimal point; otherwise 100 would shrink to 1.
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
        if (text == "-0") text = "0";
        // A text too long for the field ends the search with the last one that fitted, or with
        // nothing when even the whole number is too long.
        if (text.size() > kValueFieldRead) break;
        best = text;
        double read = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), read);
        if (std::fabs(read - value) <= tolerance) break;
    }
    return best;
}

VariableTexts withParameterText(VariableTexts texts, char letter, const std::string& text)
{
    switch (letter) {
    case 'a':
        // Start and end get the same text, so a becomes a single value; its step stays as it was.
        texts.aFromText = text;
        texts.aToText = text;
        break;
    case 'b': texts.bText = text; break;
    case 'c': texts.cText = text; break;
    default: break;
    }
    return texts;
}

int updateVariables(const VariableTexts& fields)
{
    resetVariables();
    int read = 0;
    read |= readVariableField(fields.aFromText, 'a', variableTexts.aFromText);
    read |= readVariableField(fields.aToText, 'a', variableTexts.aToText);
    read |= readVariableField(fields.aStepText, 'a', variableTexts.aStepText);
    read |= readVariableField(fields.bText, 'b', variableTexts.bText);
    read |= readVariableField(fields.cText, 'c', variableTexts.cText);
    // Judged only after all five fields were read, so one refused field does not keep the later
    // ones from being checked. One refusal is enough to leave the queue alone.
    if (read == 0 || (read & kVariableRefused)) return -1;
    return applyVariables(read);
}

}  // namespace curvessa
