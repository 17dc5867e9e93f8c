// Produtos: the product lines, products and inputs, their compositions and prices, and the
// company record every document prints.
#include "ui/Inicio.h"
#include "ui/Produtela.h"

int main(int argc, char** argv) {
    return comum::IniciaPrograma(argc, argv,
                                 {QStringLiteral("Produtos e Matérias-Primas"), QStringLiteral("Produtos"),
                                  QStringLiteral("Ajuda\\Produtos.chm"), QStringLiteral("Módulo Duvavoza de Produtos"),
                                  true},
                                 [] { return new produtos::Produtela; });
}
