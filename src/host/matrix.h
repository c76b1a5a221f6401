// The transform of a window, as far as a renderer needs it to recover perspective.
#pragma once

#include "host/counted.h"

enum class KT_Precision : int { single = 0, full = 1 };

// The host derives one class for each precision.
class KORVEL_API KT_Matrix_Data : public KT_Counted {
public:
    // `out` is divided by the homogeneous coordinate, which goes to `w` unless that is null.
    virtual void transform(const KT_Point_D& in, KT_Point_D& out, float* w, float bias) const = 0;
    // The adjoint is computed on demand and kept; `adjoint` is empty until it has been validated.
    virtual KT_Holder<KT_Matrix_Data> adjoint() const = 0;
    virtual void validate_adjoint() const = 0;
};

// Empty stands for the identity.
class KORVEL_API KT_Matrix : public KT_Holder<KT_Matrix_Data> {
public:
    using KT_Holder::KT_Holder;

    void allocate(const KT_Precision& precision, bool identity);
    // That of its data, whatever the precision. The matrix must have some.
    void transform(const KT_Point_D& in, KT_Point_D& out, float* w, float bias) const;
};
