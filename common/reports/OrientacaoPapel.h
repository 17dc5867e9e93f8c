#pragma once
// The printer orientation of the run, which the report designs read, may change through their
// question and put back when they close. The preview prints with the orientation of the document.
#include "Documento.h"
#include "core/Servicos.h"

namespace comum {

Orientacao OrientacaoDaImpressora();
void DefineOrientacaoDaImpressora(Orientacao o);

// Kept at creation; pergunta() asks, when the printer is landscape, whether to print in portrait
// ("Orientação do Papel"), and restaura() puts the kept orientation back (once).
class GuardaOrientacao {
public:
    GuardaOrientacao();
    Orientacao guardada() const { return guardada_; }
    // True when the answer turned the printer to portrait. botaoPadrao: vb::DefaultButton1 (Yes)
    // or vb::DefaultButton2 (No).
    bool pergunta(int botaoPadrao = vb::DefaultButton1);
    void restaura();

private:
    Orientacao guardada_;
    bool restaurada_ = false;
};

// The question's text, as the designs ask it.
QString TextoPerguntaOrientacao();

} // namespace comum
