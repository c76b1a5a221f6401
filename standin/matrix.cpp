// Homogeneous 4 x 4 transforms and their adjoints.
#include "standin/heap.h"
#include "standin/observer.h"

#include <mutex>

namespace standin {
namespace {

using Elements = std::array<double, 16>;

// The determinant of what remains without one row and one column, with the sign of its place.
double cofactor(const Elements& m, int row, int column) {
    // Steps over the left-out row and column: for row 1, the indices 0, 1, 2 read rows 0, 2, 3.
    const auto at = [&](int r, int c) { return m[(r + (r >= row)) * 4 + c + (c >= column)]; };
    const double minor = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                         at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                         at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    return (row + column) % 2 ? -minor : minor;
}

// Stores doubles whatever the `Scalar`, but rounds each element through it, so a `float` matrix
// has single-precision elements and double-precision arithmetic.
template <typename Scalar>
class Matrix final : public Cloneable<Matrix<Scalar>, KT_Matrix_Data> {
public:
    explicit Matrix(const Elements& elements) : elements_(elements) {
        for (double& element : elements_) element = static_cast<Scalar>(element);
    }
    // Written out because a mutex cannot be copied. The copy starts without an adjoint and
    // computes its own when asked.
    Matrix(const Matrix& other) : Matrix(other.elements_) {}

    void transform(const KT_Point_D& in, KT_Point_D& out, float* w, float bias) const override {
        announce(__func__);
        // Points are row vectors, so a translation sits in elements 12 to 14: with 5 in element
        // 12, an otherwise identity matrix takes x from 1 to 6.
        const auto column = [&](int c) {
            return in.x * elements_[c] + in.y * elements_[4 + c] + in.z * elements_[8 + c] +
                   elements_[12 + c];
        };
        const double homogeneous = column(3);
        // The bias is added after the division, so it does not shrink with `w`. The three results
        // are complete before `out` changes, so `in` may be the same point.
        out = {column(0) / homogeneous, column(1) / homogeneous, column(2) / homogeneous + bias};
        if (w) *w = static_cast<float>(homogeneous);
    }

    // Computes nothing: the holder is empty until `validate_adjoint` has run.
    KT_Holder<KT_Matrix_Data> adjoint() const override {
        const std::lock_guard lock(mutex_);
        return adjoint_;
    }

    void validate_adjoint() const override {
        announce(__func__);
        // Held throughout the computation, so a second thread waits and then finds the adjoint
        // ready.
        const std::lock_guard lock(mutex_);
        if (adjoint_) return;
        Elements cofactors{};
        // Row and column are swapped, as the adjoint is the transposed matrix of cofactors:
        // element 1, in row 0 and column 1, gets the cofactor of row 1, column 0. No determinant
        // is divided out, so a singular matrix has an adjoint too.
        for (int i = 0; i < 16; ++i) cofactors[i] = cofactor(elements_, i % 4, i / 4);
        adjoint_ = make<KT_Matrix_Data, Matrix>(cofactors);
    }

private:
    Elements elements_;
    mutable std::mutex mutex_; // threads may share a rendition, and with it this matrix
    mutable KT_Holder<KT_Matrix_Data> adjoint_;
};

} // namespace

KT_Matrix make_matrix(const Elements& elements, KT_Precision precision) {
    // The temporary holder lives to the end of the statement, so the bare pointer is still owned
    // when `KT_Matrix` takes it.
    return KT_Matrix((precision == KT_Precision::single
                          ? make<KT_Matrix_Data, Matrix<float>>(elements)
                          : make<KT_Matrix_Data, Matrix<double>>(elements))
                         .get());
}

} // namespace standin

void KT_Matrix::allocate(const KT_Precision& precision, bool identity) {
    standin::announce(__func__);
    standin::Elements elements{};
    // Steps of 5 visit elements 0, 5, 10 and 15, the diagonal. Without `identity` the matrix is
    // all zeros.
    for (std::size_t i = 0; i < elements.size(); i += 5) elements[i] = identity ? 1 : 0;
    *this = standin::make_matrix(elements, precision);
}

void KT_Matrix::transform(const KT_Point_D& in, KT_Point_D& out, float* w, float bias) const {
    get()->transform(in, out, w, bias);
}
