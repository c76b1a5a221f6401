// Gives a variable a value until the end of a scope, however the scope ends.
#pragma once

namespace zbuffer {

template <typename Value>
class Scoped_Value {
public:
    Scoped_Value(Value& variable, Value during, Value afterwards)
        : variable_(variable), afterwards_(afterwards) {
        variable_ = during;
    }
    Scoped_Value(const Scoped_Value&) = delete;
    Scoped_Value& operator=(const Scoped_Value&) = delete;
    ~Scoped_Value() { variable_ = afterwards_; }

private:
    Value& variable_;
    Value afterwards_;
};

} // namespace zbuffer
