#pragma once
// The wizard's dosage: from the answers of its pages to the water/cement ratio, the cement content
// and three sand shares (CalculandoDosagem), then to the quantities of a batch of one bag of cement
// and of a cubic metre (CalculandoQuantidades). Everything lands in the working values.
#include "core/Massas.h"
#include <QString>
#include <array>

namespace comum {
class BancoDados;
}

namespace tracos {

struct Trabalho;

// The wizard's fields as the dosage reads them.
struct RespostasMago {
    QString NomeTraco;
    QString Resistencia;   // fck as typed
    QString ClasseCimento; // "25", "32", "40", "ARI"
    bool Plastificante = false;
    QString Reducao;        // water reduction list, percent
    QString AgregadoGraudo; // "Pedrisco" .. "Pedra 2"
    QString Abatimento;     // slump list, mm
    QString Umidade;        // sand moisture list, percent
    int OpcaoForma = -1;    // first measurement option set, -1 none
    int OpcaoTextura = -1;  // first shape option set, -1 none
    std::array<bool, 4> Usos{};
    std::array<QString, 6> Massas;         // as typed, decimal comma
    std::array<QString, 4> FaixaEscolhida; // the entry shown in each use's sand-share list
};

struct FaixaAreia {
    int Uso = 0;                     // the use whose list is shown and filled
    std::array<QString, 3> Entradas; // p - 1, p, p + 1
};

// The first use option set, 0 when none.
int UsoEscolhido(const std::array<bool, 4>& usos);

// A sand share as the list shows it: a blank before a value that is not negative, a decimal point,
// no trailing zeros (37.9 gives " 37.9", 38 gives " 38").
QString TextoFaixa(double valor);

// The first step. A statement whose result is not a finite number (the logarithm of a class none
// of the four, a zero dosage strength) is skipped and its target keeps its value.
FaixaAreia CalculandoDosagem(Trabalho& t, const RespostasMago& r, const Consistencias& limites);

// Bag weight of the cement of a class: Peso of the first product, in CodigoProduto order, whose
// name contains the class text (pattern characters taken literally, letters regardless of case).
// 0 when there is none or its Peso is empty. Throws comum::ErroBanco.
double PesoSacoCimento(comum::BancoDados& banco, const QString& classe);

// Why the second step cannot run, in words for the user (empty when it can): a batch is one bag,
// so it needs a bag weight and a cement content above 0.
struct FaltaCimento {
    QString Mensagem;
    QString Titulo;
    bool falta() const { return !Mensagem.isEmpty(); }
};
FaltaCimento ConfereCimento(const Trabalho& t, double pesoSaco);

// The second step, for a batch of one bag of `pesoSaco` kg; run only after ConfereCimento found
// nothing missing and the six masses are present.
void CalculandoQuantidades(Trabalho& t, const RespostasMago& r, double pesoSaco);

} // namespace tracos
