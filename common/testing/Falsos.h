#pragma once
// Fakes of the services: scripted answers and a record of everything shown, played, opened or
// started. InstalaFalsos installs a fresh set for one test and restores the previous on exit.
#include "core/Servicos.h"
#include <QList>
#include <QMap>
#include <QQueue>
#include <QStringList>
#include <functional>

namespace comum::teste {

struct MensagemMostrada {
    QString texto;
    int estilo = 0;
    QString titulo;
    int resposta = 0;
    int icone() const { return estilo & 0x70; }
    int botoes() const { return estilo & 0x0F; }
};

class MensagensFalsas : public Mensagens {
public:
    // Answers in order; when the queue is empty the default button's answer is given.
    QQueue<int> respostas;
    QQueue<QString> textosDigitados;
    QList<MensagemMostrada> mostradas;
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
    QString InputBox(const QString& texto, const QString& titulo, const QString& padrao) override;
    QStringList textos() const;
    const MensagemMostrada& ultima() const { return mostradas.last(); }
};

class SonsFalsos : public Sons {
public:
    QStringList tocados;
    void toca(const QString& arquivoWav) override { tocados << arquivoWav; }
};

class AjudaFalsa : public ServicoAjuda {
public:
    QList<QPair<QString, int>> abertas;
    void abre(const QString& arquivoAjuda, int contexto) override { abertas.append({arquivoAjuda, contexto}); }
};

class ProgramasFalsos : public Programas {
public:
    QList<QPair<QString, QStringList>> iniciados;
    QStringList urls;
    bool resultado = true;
    bool inicia(const QString& executavel, const QStringList& argumentos) override {
        iniciados.append({executavel, argumentos});
        return resultado;
    }
    bool abreUrl(const QString& url) override {
        urls << url;
        return resultado;
    }
};

class RelogioFalso : public Relogio {
public:
    QDateTime momento{QDate(2009, 8, 31), QTime(14, 5, 0)};
    QDateTime agora() const override { return momento; }
};

class ConfiguracoesFalsas : public Configuracoes {
public:
    QMap<QString, QVariant> valores; // "aplicacao/secao/chave"
    bool gravavel = true;
    QVariant le(const QString& a, const QString& s, const QString& c, const QVariant& padrao) const override;
    bool grava(const QString& a, const QString& s, const QString& c, const QVariant& v) override;
    void apaga(const QString& a, const QString& s, const QString& c) override;
};

class ImpressorasFalsas : public Impressoras {
public:
    QStringList lista{"Impressora de teste"};
    bool existeAlguma() const override { return !lista.isEmpty(); }
    QStringList nomes() const override { return lista; }
    QString padrao() const override { return lista.value(0); }
    QSizeF pagina{11906.0, 16838.0}; // A4 in twips; empty = a printer that reports no paper
    bool retrato = true;
    QSizeF tamanhoPagina() const override { return pagina; }
    bool mantemRetrato() const override { return retrato; }
};

class ArquivosFalsos : public Arquivos {
public:
    QQueue<QString> escolhas; // empty queue answers "cancelled"
    QStringList pedidos;
    QStringList pastas;  // the folder (or proposed file) handed to each dialog, in order
    QStringList filtros; // the filter of each dialog, in order ("" for a folder)
    QString escolheParaAbrir(const QString& t, const QString& p, const QString& f) override { return proxima(t, p, f); }
    QString escolheParaGravar(const QString& t, const QString& p, const QString& f) override {
        return proxima(t, p, f);
    }
    QString escolhePasta(const QString& t, const QString& p) override { return proxima(t, p, {}); }

private:
    QString proxima(const QString& t, const QString& p, const QString& f) {
        pedidos << t;
        pastas << p;
        filtros << f;
        return escolhas.isEmpty() ? QString() : escolhas.dequeue();
    }
};

class DialogoImpressaoFalso : public DialogoImpressao {
public:
    QStringList pedidos; // titles of the dialogs asked for
    bool aceita = false; // the dialog is cancelled unless a test accepts it
    // Run on an accepted dialog, e.g. to point the printer at a PDF file.
    std::function<void(QPrinter&)> prepara;
    bool escolhe(QPrinter& impressora, const QString& titulo) override {
        pedidos << titulo;
        if (aceita && prepara) prepara(impressora);
        return aceita;
    }
};

// Installs a full set of fakes for the life of the object.
class InstalaFalsos {
public:
    InstalaFalsos();
    ~InstalaFalsos();
    MensagensFalsas mensagens;
    SonsFalsos sons;
    AjudaFalsa ajuda;
    ProgramasFalsos programas;
    RelogioFalso relogio;
    ConfiguracoesFalsas configuracoes;
    ImpressorasFalsas impressoras;
    ArquivosFalsos arquivos;
    DialogoImpressaoFalso impressao;

private:
    Servicos anteriores_;
};

} // namespace comum::teste
