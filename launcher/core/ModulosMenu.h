#pragma once
// The launcher's twelve entries: eleven programs of the suite and the tutorial.
#include <QString>
#include <array>

namespace menu {

struct Modulo {
    int numero;         // 1 to 12, the launcher's own numbering
    QString rotulo;     // caption under the picture
    QString executavel; // file name without extension; empty for the tutorial
    QString descricao;  // shown on the description line while hovered
};

constexpr int TotalModulos = 12;
constexpr int ContextoTutorial = 11111;

// The entry of a number from 1 to 12; numbers outside give an entry with number 0.
const Modulo& ModuloDe(int numero);
const std::array<Modulo, TotalModulos>& Modulos();

// An executable's file name on this system ("Produtos" here, "Produtos.exe" on Windows).
QString NomeExecutavel(const QString& nome);

} // namespace menu
