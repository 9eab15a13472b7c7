// A library that lacks one of the exports the binder tests ask for.
extern "C" __declspec(dllexport) int BinderAlpha() { return 1; }
