#include "Erros.h"
#include "BancoDados.h"
#include "Caminhos.h"
#include "PastasPrograma.h"
#include "Programa.h"
#include "Servicos.h"
#include "Sons.h"
#include "TextoWindows.h"
#include "VB.h"

namespace comum {

namespace {
QString NumeroComSinal(int numero) {
    // as Str() writes it in the log: a blank where the sign of a positive number would be
    return numero >= 0 ? QLatin1Char(' ') + QString::number(numero) : QString::number(numero);
}
} // namespace

QString VersaoSimples() {
    const QStringList partes = QStringLiteral(SUITE_VERSION).split('.');
    return QStringLiteral("Versão %1.%2.%3")
        .arg(partes.value(0).toInt())
        .arg(partes.value(1).toInt())
        .arg(partes.value(2).toInt());
}

QString TextoMensagemErro(const QString& Rotina, const QString& descricao, int numero) {
    return QStringList{QStringLiteral("Erro no Programa ") + programa().identidade.titulo,
                       QStringLiteral("Anote os dados abaixo e informe ao desenvolvedor :"),
                       QString(),
                       QStringLiteral("Rotina em que houve o erro: ") + Rotina,
                       VersaoSimples(),
                       QStringLiteral("Erro número: ") + QString::number(numero),
                       QStringLiteral("Descrição: ") + descricao}
        .join('\r');
}

QStringList LinhasErro(const QDateTime& momento, const QString& Rotina, const QString& descricao, int numero) {
    const QDate dia = momento.date();
    const QString data = QStringLiteral("%1-%2-%3")
                             .arg(dia.day(), 2, 10, QChar('0'))
                             .arg(NomeDoMes(dia.month()))
                             .arg(dia.year(), 4, 10, QChar('0'));
    return {data + QStringLiteral("  ") + momento.time().toString(QStringLiteral("HH:mm")),
            QStringLiteral("Usuário: ") + programa().NomeUsuario,
            QStringLiteral("Programa: ") + programa().identidade.titulo,
            QStringLiteral("Rotina: ") + Rotina,
            VersaoSimples(),
            QStringLiteral("Erro número: ") + NumeroComSinal(numero),
            QStringLiteral("Descrição: ") + descricao,
            QString()};
}

bool GravaErro(const QString& arquivo, const QStringList& bloco) {
    // The block goes in whole or not at all, and a log appears only with its header.
    return AcrescentaLinhas(arquivo, bloco, {QStringLiteral("***** NAO APAGUE AS LINHAS ABAIXO *****"), QString()});
}

QString DescricaoNoLog(int numero, const QString& descricao) {
    const QString detalhe = DetalheDoErro(numero, descricao);
    return detalhe.isEmpty() ? descricao : descricao + QStringLiteral(" [") + detalhe + ']';
}

void MostraErro(const QString& Rotina, const QString& descricao, int numero) {
    // Each step on its own: a log that cannot be written loses its block, and the box still shows.
    QString texto;
    try {
        texto = TextoMensagemErro(Rotina, descricao, numero);
    } catch (...) {
    }
    try {
        const QDateTime agora = servicos().relogio ? servicos().relogio->agora() : QDateTime::currentDateTime();
        // An engine error's own (English) text goes to the log only, after the Portuguese description.
        GravaErro(NosDados(QStringLiteral("Dados\\Erros.txt")),
                  LinhasErro(agora, Rotina, DescricaoNoLog(numero, descricao), numero));
    } catch (...) {
    }
    TocaSom(1);
    try {
        if (servicos().mensagens)
            servicos().mensagens->MsgBox(texto, vb::Critical | vb::OKOnly, QStringLiteral("Tratamento de Erros"));
    } catch (...) {
    }
}

} // namespace comum
