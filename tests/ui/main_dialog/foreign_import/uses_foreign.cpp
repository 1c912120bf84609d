// Imports foreignValue from a DLL and exits with 0 if it returns 7.
extern "C" __declspec(dllimport) int foreignValue();

int main() {
    return foreignValue() == 7 ? 0 : 1;
}
