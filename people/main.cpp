// Duvavoza: the people registry (customers, suppliers, sellers and buyers).
#include "ui/Clientes.h"
#include "ui/Inicio.h"

// Passes the program's texts and a window factory to IniciaPrograma; the window is created only
// when the lambda is called, and the result becomes the exit code.
int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Duvavoza Clientes, Fornecedores e Vendedores"),
                                  QStringLiteral("Duvavoza"), QStringLiteral("Ajuda\\Duvavoza.chm"),
                                  QStringLiteral("Módulo Duvavoza Clientes/Fornec.")},
                                 [] { return new pessoas::Clientes; });
}
