/*
 * Holds one orientation for the whole process in a file-local variable, portrait until it is set,
 * and lets a guard object turn it to portrait after a Yes in a message box and later put back the
 * value read at the guard's construction.
 */
#include "OrientacaoPapel.h"

namespace comum {

namespace {
Orientacao orientacaoImpressora = Orientacao::Retrato;
}

Orientacao OrientacaoDaImpressora() {
    return orientacaoImpressora;
}

void DefineOrientacaoDaImpressora(Orientacao o) {
    orientacaoImpressora = o;
}

QString TextoPerguntaOrientacao() {
    return QStringLiteral("A orientação do papel está na horizontal.") + QChar(13) +
           QStringLiteral("O correto é a orientação na vertical.") + QChar(13) + QChar(13) +
           QStringLiteral("Quer imprimir com orientação vertical?");
}

GuardaOrientacao::GuardaOrientacao() : guardada_(OrientacaoDaImpressora()) {}

bool GuardaOrientacao::pergunta(int botaoPadrao) {
    if (OrientacaoDaImpressora() != Orientacao::Paisagem) return false;
    const int r = MsgBox(TextoPerguntaOrientacao(), vb::YesNo | vb::Question | botaoPadrao,
                         QStringLiteral("Orientação do Papel"));
    if (r != vb::Yes) return false;
    DefineOrientacaoDaImpressora(Orientacao::Retrato);
    return true;
}

void GuardaOrientacao::restaura() {
    // A second call does nothing, so an orientation set after the first one stays.
    if (restaurada_) return;
    restaurada_ = true;
    DefineOrientacaoDaImpressora(guardada_);
}

} // namespace comum
