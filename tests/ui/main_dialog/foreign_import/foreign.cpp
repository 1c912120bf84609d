// A DLL of our own, which no Windows has: the import check must reject a program that needs it.
extern "C" __declspec(dllexport) int foreignValue() {
    return 7;
}
