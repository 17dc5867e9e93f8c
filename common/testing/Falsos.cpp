/*
 * Gives the fake services their behaviour: message boxes answer from queues and log each call,
 * settings live in a map, and InstalaFalsos swaps the whole set in and out.
 */
#include "Falsos.h"

namespace comum::teste {

int MensagensFalsas::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    int resposta;
    if (!respostas.isEmpty()) {
        resposta = respostas.dequeue();
    } else {
        // the default button's answer
        static const int botoes[6][3] = {{vb::OK, vb::OK, vb::OK},           {vb::OK, vb::Cancel, vb::Cancel},
                                         {vb::Abort, vb::Retry, vb::Ignore}, {vb::Yes, vb::No, vb::Cancel},
                                         {vb::Yes, vb::No, vb::No},          {vb::Retry, vb::Cancel, vb::Cancel}};
        int tipo = estilo & 0x0F;
        // Style 0x104 gives type 4 and default 1, the second button of the Yes/No row: No. A type
        // above 5 falls back to the OK row, a default of 3 to the first button.
        int padrao = (estilo & 0x300) >> 8;
        resposta = botoes[tipo <= 5 ? tipo : 0][padrao <= 2 ? padrao : 0];
    }
    mostradas.append({texto, estilo, titulo, resposta});
    return resposta;
}

QString MensagensFalsas::InputBox(const QString& texto, const QString& titulo, const QString& padrao) {
    // Style -1 marks an input box among the recorded messages.
    mostradas.append({texto, -1, titulo, 0});
    return textosDigitados.isEmpty() ? padrao : textosDigitados.dequeue();
}

QStringList MensagensFalsas::textos() const {
    QStringList t;
    for (const auto& m : mostradas)
        t << m.texto;
    return t;
}

static QString chave(const QString& a, const QString& s, const QString& c) {
    return a + '/' + s + '/' + c;
}

QVariant ConfiguracoesFalsas::le(const QString& a, const QString& s, const QString& c, const QVariant& padrao) const {
    return valores.value(chave(a, s, c), padrao);
}

bool ConfiguracoesFalsas::grava(const QString& a, const QString& s, const QString& c, const QVariant& v) {
    if (!gravavel) return false;
    valores[chave(a, s, c)] = v;
    return true;
}

void ConfiguracoesFalsas::apaga(const QString& a, const QString& s, const QString& c) {
    // Without a key the whole section goes. The closing slash keeps section "Tela" from also
    // matching "Tela2".
    const QString prefixo = c.isEmpty() ? a + '/' + s + '/' : chave(a, s, c);
    for (auto it = valores.begin(); it != valores.end();) {
        if (c.isEmpty() ? it.key().startsWith(prefixo) : it.key() == prefixo)
            it = valores.erase(it);
        else
            ++it;
    }
}

// The previous set is saved before the new one replaces it.
InstalaFalsos::InstalaFalsos() : anteriores_(servicos()) {
    instalaServicos(
        {&mensagens, &sons, &ajuda, &programas, &relogio, &configuracoes, &impressoras, &arquivos, &impressao});
}

InstalaFalsos::~InstalaFalsos() {
    // Runs before the member fakes are destroyed, so the installed pointers do not outlive them.
    instalaServicos(anteriores_);
}

} // namespace comum::teste
