-- wrk: every request is the game's form post.
wrk.method = "POST"
wrk.body = "myField=myData"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
