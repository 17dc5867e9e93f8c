/*
 * Turns the error being handled into one report, logged first and then shown in a critical box.
 * The one-argument MostraErro starts from the record DefineErro left, lets the exception in flight
 * overwrite it, and passes the result to the three-argument form. That form builds the text, the
 * log block and the box in separate guarded steps, so a failure in one does not stop the others.
 * The stored record is shared by the whole process and is not cleared after use.
 */
#include "ErroTraco.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <exception>

namespace tracos {

namespace {

struct UltimoErro {
    int numero = 0;
    QString descricao;
};

UltimoErro& ultimo() {
    static UltimoErro e;
    return e;
}

// Number and description of the exception being handled, when there is one.
bool ErroEmCurso(int& numero, QString& descricao) {
    // Empty outside a catch handler; the caller's number and description are then left untouched,
    // which is how the DefineErro values survive as a fallback.
    const std::exception_ptr atual = std::current_exception();
    if (!atual) return false;
    try {
        // Rethrown only to sort it by type; the handlers below catch all of it, so it goes no
        // further.
        std::rethrow_exception(atual);
    } catch (const comum::ErroBanco& e) {
        numero = e.numero();
        descricao = e.descricao();
    } catch (const std::exception& e) {
        numero = 0;
        descricao = QString::fromLocal8Bit(e.what());
    } catch (...) {
        // A thrown object that is not a std::exception carries no readable text, so the
        // description is emptied rather than left with an older error's words.
        numero = 0;
        descricao.clear();
    }
    return true;
}

} // namespace

void DefineErro(int numero, const QString& descricao) {
    ultimo() = {numero, descricao};
}

QString DataErroTraco(const QDateTime& momento) {
    const QDate dia = momento.date();
    return QStringLiteral("%1/%2/%3  %4")
        .arg(dia.day(), 2, 10, QChar('0'))
        .arg(comum::NomeDoMes(dia.month()))
        .arg(dia.year(), 4, 10, QChar('0'))
        .arg(momento.time().toString(QStringLiteral("HH:mm")));
}

QString TextoErroTraco(const QString& Rotina, int numero, const QString& descricao) {
    return QStringList{QStringLiteral("Erro no Programa ") + comum::programa().identidade.titulo +
                           QStringLiteral(". Informe as seguintes"),
                       QStringLiteral("informações do erro ao desenvolvedor :"),
                       QString(),
                       QStringLiteral("Rotina em que houve o erro: ") + Rotina,
                       comum::VersaoSimples(),
                       QStringLiteral("Erro número: ") + QString::number(numero),
                       QStringLiteral("Descrição: ") + descricao}
        .join('\r');
}

// The closing empty string is the eighth line, a blank one that sets this block apart from the
// next in the log.
QStringList LinhasErroTraco(const QDateTime& momento, const QString& Rotina, int numero, const QString& descricao) {
    return {DataErroTraco(momento),
            QStringLiteral("Usuário: ") + comum::programa().NomeUsuario,
            QStringLiteral("Programa: ") + comum::programa().identidade.titulo,
            QStringLiteral("Rotina: ") + Rotina,
            comum::VersaoSimples(),
            QStringLiteral("Erro número: ") + QString::number(numero),
            QStringLiteral("Descrição: ") + descricao,
            QString()};
}

void MostraErro(const QString& Rotina, int numero, const QString& descricao) {
    // Each step on its own: a log that cannot be written loses its block, and the box still shows.
    QString texto;
    try {
        texto = TextoErroTraco(Rotina, numero, descricao);
    } catch (...) {
    }
    try {
        // Without a clock service the system time is used, so an error raised before the services
        // are set up can still be logged.
        const QDateTime agora = comum::servicos().relogio ? comum::Agora() : QDateTime::currentDateTime();
        comum::GravaErro(comum::NosDados(QStringLiteral("Dados\\Erros.txt")),
                         LinhasErroTraco(agora, Rotina, numero, descricao));
    } catch (...) {
    }
    try {
        // With no message service there is no box, and the log block is the only trace.
        if (comum::servicos().mensagens)
            comum::servicos().mensagens->MsgBox(texto, comum::vb::Critical | comum::vb::OKOnly,
                                                QStringLiteral("Tratamento de Erros"));
    } catch (...) {
    }
}

void MostraErro(const QString& Rotina) {
    // Seeded from the last DefineErro before looking for an exception; a number set there and not
    // replaced since is reported again by later calls made outside a handler.
    int numero = ultimo().numero;
    QString descricao = ultimo().descricao;
    try {
        ErroEmCurso(numero, descricao);
    } catch (...) {
    }
    MostraErro(Rotina, numero, descricao);
}

} // namespace tracos
