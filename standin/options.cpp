// Named options and their tables.
#include "host/options.h"

#include "standin/heap.h"

#include <algorithm>

namespace {

// Builds option values of four types behind one untyped `datum` pointer, and keeps options in
// tables that are searched by name. A constructor wraps its argument in a `Value`, which owns the
// storage that `datum` points to. Setting an option swaps in the new value and stamps it from the
// global change counter, which is how a later update tells a new request from an old one.
template <typename Type>
class Value final : public standin::Cloneable<Value<Type>, Option_Value_Data> {
public:
    explicit Value(Type value) : stored_(value) { this->datum = &stored_; }
    // Goes through the other constructor so that `datum` points to this copy's own `stored_`; a
    // memberwise copy would still point into `other`, and dangle once that is gone.
    Value(const Value& other) : Value(other.stored_) {}

private:
    Type stored_;
};

template <typename Type>
KT_Holder<Option_Value_Data> make_value(Type value) {
    return standin::make<Option_Value_Data, Value<Type>>(value);
}

} // namespace

KT_Option_Value::KT_Option_Value(bool value) : KT_Holder(make_value(value)) {}
KT_Option_Value::KT_Option_Value(int value) : KT_Holder(make_value(value)) {}
KT_Option_Value::KT_Option_Value(const KT_Int_RGB& value) : KT_Holder(make_value(value)) {}
KT_Option_Value::KT_Option_Value(void* value) : KT_Holder(make_value(value)) {}

KT_Option::KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, bool initial)
    : name(std::move(option_name)), scope(option_scope), value(initial) {}

KT_Option::KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, int initial)
    : name(std::move(option_name)), scope(option_scope), value(initial) {}

KT_Option::KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, int red, int green,
                     int blue)
    : name(std::move(option_name)), scope(option_scope), value(KT_Int_RGB{red, green, blue}) {}

KT_Option::KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, void* initial)
    : name(std::move(option_name)), scope(option_scope), value(initial) {}

void KT_Option::set(const KT_Option_Value& new_value) {
    value = new_value;
    // However old the value is, the request is new: `update_current_options` goes by this.
    value.get()->change_id = ++KORVEL.change_counter;
}

// A name that is already in the table has its entry overwritten in place, so adding the same name
// twice leaves one entry. The result points to the entry in the table, not to the argument.
KT_Option* KT_Option_Table::add(const KT_Option& option) {
    KT_Option* existing = find(option.name);
    return existing ? &(*existing = option) : &options.emplace_back(option);
}

// A linear search; null means that no option has the name, which `add` takes as leave to append.
KT_Option* KT_Option_Table::find(const KT_String& name) {
    const auto found = std::ranges::find(options, name, &KT_Option::name);
    return found == options.end() ? nullptr : &*found;
}
