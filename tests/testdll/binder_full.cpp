// A library with both exports the binder tests ask for.
extern "C" __declspec(dllexport) int BinderAlpha() { return 1; }
extern "C" __declspec(dllexport) int BinderBeta() { return 2; }
