// A sample of C++ for the scanner's golden file.
#include <vector>
namespace demo {
template <typename T> class Box : public Base {
public:
    explicit Box(T value) : value_(value) {}
    virtual ~Box() = default;
    bool empty() const { return false; }
    static_cast<int>(x); dynamic_cast<Base*>(p); nullptr; constexpr
private:
    T value_;
};
}  // namespace demo
int main() { try { throw 1; } catch (...) { return true and not false; } }
